#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

/// Whether `url` may be handed to the system browser: an http:// or https:// address (scheme in any
/// case) with a host, and no spaces or control characters.
bool isOpenableUrl(std::string_view url);

/// Opens web addresses in the system browser through `xdg-open`, started from an argument vector (no
/// shell sees the address). Owned by the Runtime; main thread only.
class UrlOpener {
public:
    /// Starts a program from an argument vector (argv[0] looked up on PATH); returns whether it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    /// Opens with posix_spawnp; finished children are collected on later calls and at the end.
    UrlOpener();
    /// Opens through `spawner` instead (tests).
    explicit UrlOpener(Spawner spawner);
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// Opens `url` when isOpenableUrl allows it; anything else is refused with a line on stderr.
    /// Returns whether the browser was started.
    bool open(std::string_view url);

private:
    void reap();

    Spawner m_spawner;
    std::vector<int> m_children;
};

} // namespace purrnal
