/*
 * Builds a backup as JSON text and the journal as CSV, and picks where a backup file goes. Both
 * forms are put together by hand: small helpers append to one string, and the readable records
 * come from the backup namespace through a lookup by key. The JSON form copies the store's entries
 * once and answers its lookups from that copy, while the CSV form asks the store itself and writes
 * row by row. An import reads back the exact keys; the readable sections are there for people.
 */
#include "backup/BackupExport.h"

#include "backup/BackupFormat.h"
#include "backup/ReplacingFile.h"
#include "platform/dates/DateTimeText.h"
#include "platform/runtime/Json.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace purrnal {

namespace {

// Integers go out bare and texts in quotes; parseBackup() tells the two kinds of value apart by
// this alone.
void appendValue(std::string& out, const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value))
        out += std::to_string(*number);
    else
        appendJsonString(out, std::get<std::string>(value));
}

void appendField(std::string& out, std::string_view name, std::string_view text, bool first = false) {
    if (!first)
        out += ", ";
    appendJsonString(out, name);
    out += ": ";
    appendJsonString(out, text);
}

void appendField(std::string& out, std::string_view name, int number) {
    out += ", ";
    appendJsonString(out, name);
    out += ": ";
    out += std::to_string(number);
}

// Text must arrive as a std::string or std::string_view: a plain const char* converts to bool
// before it converts to a view, so it would land here and print true.
void appendField(std::string& out, std::string_view name, bool flag) {
    out += ", ";
    appendJsonString(out, name);
    out += flag ? ": true" : ": false";
}

void appendCat(std::string& out, const backup::ReadableCat& cat) {
    // The index is written by hand because the integer appendField() starts with a comma, which an
    // object's first field must not have.
    out += "{\"index\": ";
    out += std::to_string(cat.index);
    appendField(out, "name", cat.name);
    appendField(out, "nickname", cat.nickname);
    appendField(out, "type", cat.type);
    appendField(out, "kind", cat.kind);
    appendField(out, "picture", cat.picture);
    appendField(out, "intensity", cat.intensity);
    appendField(out, "time", cat.time);
    appendField(out, "story", cat.story);
    appendField(out, "comfortLog", cat.comfortLog);
    appendField(out, "deleted", cat.deleted);
    appendField(out, "comforted", cat.comforted);
    out += '}';
}

void appendActivity(std::string& out, const backup::ReadableActivity& activity) {
    out += "{\"index\": ";
    out += std::to_string(activity.index);
    appendField(out, "name", activity.name);
    appendField(out, "introduction", activity.introduction);
    appendField(out, "minutes", activity.minutes);
    appendField(out, "picture", activity.picture);
    appendField(out, "finished", activity.finished);
    appendField(out, "stars", activity.stars);
    appendField(out, "ratings", activity.ratings);
    appendField(out, "custom", activity.custom);
    out += '}';
}

// A CSV field, quoted when it holds a comma, a quote or a line break (a quote inside doubles).
void appendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    // The text say "hi" goes out as "say ""hi""", so a reader can tell an inner quote from the
    // closing one.
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendCsvLine(std::string& out, const backup::ReadableCat& cat) {
    // The fields below are views, so the numbers need named strings that live until the line is
    // built; a temporary from std::to_string would be gone before the loop reads it.
    const std::string numbers[] = {std::to_string(cat.index), std::to_string(cat.picture),
                                   std::to_string(cat.intensity)};
    // The order is that of backup::CatColumns, from which exportCsv() writes the header; a column
    // added or moved must change in both places.
    const std::string_view fields[] = {numbers[0],
                                       cat.name,
                                       cat.nickname,
                                       cat.type,
                                       cat.kind,
                                       numbers[1],
                                       numbers[2],
                                       cat.time,
                                       cat.story,
                                       cat.comfortLog,
                                       cat.deleted ? "1" : "0",
                                       cat.comforted ? "1" : "0"};
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0)
            out += ',';
        appendCsvField(out, fields[i]);
    }
    out += "\r\n";
}

} // namespace

std::string backupDocument(const KeyValueStore& store, DateTime exportedAt) {
    const std::vector<std::pair<std::string, StoreValue>> entries = store.entries();
    // The readable records are read from the same copy of the keys, so both sections tell one story.
    const backup::Lookup lookup = [&entries](std::string_view key) -> std::optional<StoreValue> {
        // The search relies on the entries being sorted by key in byte order. It finds the first
        // key not below the one asked for, which may be a neighbour or the end, hence the test
        // after it.
        auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const auto& entry, std::string_view k) { return entry.first < k; });
        if (it == entries.end() || it->first != key)
            return std::nullopt;
        return it->second;
    };

    std::string out = "{\n\"format\": ";
    appendJsonString(out, backup::FormatName);
    out += ",\n\"version\": " + std::to_string(backup::FormatVersion) + ",\n\"program\": ";
    appendJsonString(out, PURRNAL_VERSION);
    out += ",\n\"exported\": ";
    appendJsonString(out, toStoredText(exportedAt));
    out += ",\n\"keys\": {";
    bool first = true;
    for (const auto& [key, value] : entries) {
        // The separator goes before an entry, so the last one leaves no trailing comma and an
        // empty store still gives a valid object.
        out += first ? "\n" : ",\n";
        first = false;
        appendJsonString(out, key);
        out += ": ";
        appendValue(out, value);
    }
    out += "\n},\n\"cats\": [";
    const int cats = backup::readableCatCount(lookup);
    for (int j = 0; j < cats; ++j) {
        out += j == 0 ? "\n" : ",\n";
        appendCat(out, backup::readableCat(lookup, j));
    }
    out += "\n],\n\"activities\": [";
    first = true;
    for (const backup::ReadableActivity& activity : backup::readableActivities(lookup)) {
        out += first ? "\n" : ",\n";
        first = false;
        appendActivity(out, activity);
    }
    out += "\n]\n}\n";
    return out;
}

bool exportBackup(const KeyValueStore& store, DateTime exportedAt, const std::string& path,
                  std::string& error) {
    // The document is complete before replaceFile() is called, so a StoreError while building it
    // leaves the file at the path alone.
    return replaceFile(path, backupDocument(store, exportedAt), error);
}

bool exportCsv(const KeyValueStore& store, const std::string& path, std::string& error) {
    ReplacingFile file;
    if (!file.open(path, error))
        return false;
    std::string line = "\xEF\xBB\xBF";
    for (size_t i = 0; i < std::size(backup::CatColumns); ++i) {
        if (i > 0)
            line += ',';
        line += backup::CatColumns[i];
    }
    line += "\r\n";
    file.write(line);
    const backup::Lookup lookup = [&store](std::string_view key) { return store.peek(key); };
    const int cats = backup::readableCatCount(lookup);
    for (int j = 0; j < cats; ++j) {
        line.clear();
        appendCsvLine(line, backup::readableCat(lookup, j));
        file.write(line);
    }
    return file.commit(error);
}

std::string documentsFolder(std::string& error) {
    namespace fs = std::filesystem;
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && *documents)
        return documents;
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / "Documents").string();
    error = "no documents folder: set XDG_DOCUMENTS_DIR or HOME";
    return {};
}

std::string documentsBackupPath(DateTime day, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path folder = documentsFolder(error);
    if (folder.empty())
        return {};
    const std::string date = toStoredText(day).substr(0, 10);
    // The first try carries no number and later ones count from 2: purrnal-backup-2024-03-05.json,
    // then purrnal-backup-2024-03-05-2.json.
    for (int n = 1;; ++n) {
        // Built by appending: GCC 12 at -O3 misreads "text" + std::to_string(…) as an overlapping copy.
        std::string name = "purrnal-backup-";
        name += date;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".json";
        const fs::path candidate = folder / name;
        std::error_code unknown;
        // symlink_status looks at a link itself, so a link that points nowhere still counts as a
        // taken name. When the status cannot be read, exists() is false and the loop ends; the
        // trouble then shows when the file is written.
        if (!fs::exists(fs::symlink_status(candidate, unknown)))
            return candidate.string();
    }
}

} // namespace purrnal
