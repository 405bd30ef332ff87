#pragma once

#include <string>

namespace purrnal {

class Scene;

/// What the panels that make cats need of the home screen: today's festival and the journal writer. The
/// home controller implements it; a panel reaches it with `JournalWriter::of(scene)` and so never needs
/// the controller's own header (which includes the panels').
class JournalWriter {
public:
    /// Appends a record and tells the screens; false when it could not be stored (see `lastSaveError`).
    virtual bool SaveNewCat(const std::string& catname, const std::string& Nickname, int level,
                            const std::string& type, int sprite, const std::string& think) = 0;
    /// Why the last `SaveNewCat` failed, in one sentence for the user; empty after a success.
    virtual const std::string& lastSaveError() const = 0;
    /// Today's festival as the home page's label shows it ("" on an ordinary day).
    virtual std::string todaysFestival() const = 0;
    /// Plays the click sound of the diary's buttons.
    virtual void ButtonDownPlay() = 0;

    /// The writer of a scene (its home controller), or nullptr in a scene without one.
    static JournalWriter* of(const Scene& scene);

protected:
    ~JournalWriter() = default;
};

} // namespace purrnal
