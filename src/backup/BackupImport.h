#pragma once

#include "platform/dates/DateTime.h"
#include "platform/store/KeyValueStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace purrnal {

class LocaleTexts;

/// A backup file read and checked: every key with its value, in byte order.
struct BackupFile {
    std::vector<std::pair<std::string, StoreValue>> keys;
    /// When it was made, as the file says.
    std::string exported;
};

/// Reads a backup file; nullopt with a one-line `error` naming the first problem and its JSON path
/// ("$.keys.AllCatType3: …") when it is not JSON, is of another format or a newer version, is cut short,
/// holds a value of a wrong type, or holds a journal that breaks the journal's rules (a count beyond its
/// records, a picture outside its set, a time that does not read). A file over backup::MaxFileBytes is
/// refused before it is read.
std::optional<BackupFile> readBackupFile(const std::string& path, std::string& error);
/// As readBackupFile, for a document already in memory.
std::optional<BackupFile> parseBackup(std::string_view text, std::string& error);

/// What an import does (or would do) to a store.
struct ImportSummary {
    /// True when the store had no journal and the backup was restored whole.
    bool restored = false;
    int catsAdded = 0;
    /// Cats of the backup the journal already holds (same time, name, type and picture).
    int catsAlreadyThere = 0;
    int activitiesAdded = 0;
    /// Other keys (settings, used words …) the store did not hold and takes from the backup.
    int keysAdded = 0;

    /// True when the import changes nothing.
    bool nothing() const { return !restored && catsAdded == 0 && activitiesAdded == 0 && keysAdded == 0; }
    /// One line saying what changes, for the command line.
    std::string describe() const;
};

/// Brings `backup` into `store` in one batch, all of it or nothing. Into a store without a journal it
/// restores every key exactly; into one with a journal it merges: the cats it does not hold yet are
/// appended in time order through the journal's own rules (with their comfort logs, level changes and
/// deletion; a screen slot only for those still alive at `now`), custom activities it does not list are
/// added, and every other key keeps the store's value (the backup only fills keys the store lacks; drafts
/// stay the store's own). Refused, with the store as it was and a one-line `error`, when the store's
/// journal needs mending first or when the result would break an invariant --check-store checks.
/// Throws StoreError when the store fails (the batch then takes everything back).
std::optional<ImportSummary> importBackup(KeyValueStore& store, const LocaleTexts& texts,
                                          const BackupFile& backup, DateTime now, std::string& error);
/// What importBackup would do, worked out on a copy of the store in memory: `store` is only read.
std::optional<ImportSummary> previewImport(const KeyValueStore& store, const LocaleTexts& texts,
                                           const BackupFile& backup, DateTime now, std::string& error);

} // namespace purrnal
