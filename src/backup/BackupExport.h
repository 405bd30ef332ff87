#pragma once

#include "platform/dates/DateTime.h"

#include <string>

namespace purrnal {

class KeyValueStore;

/// The whole store as one backup document: the format and its version, the program's version, the moment
/// of the export, every key with its value exactly (integers as numbers, texts as strings), then the
/// journal's records and the activity list as readable records. Keys come in byte order, so two exports
/// of the same store differ only in their moment. Throws StoreError when the store cannot be read.
std::string backupDocument(const KeyValueStore& store, DateTime exportedAt);

/// Writes backupDocument() to `path` through a temporary file that replaces it whole; false with a
/// one-line `error` when the folder cannot be written. Throws StoreError as backupDocument does.
bool exportBackup(const KeyValueStore& store, DateTime exportedAt, const std::string& path,
                  std::string& error);

/// Writes the journal as CSV to `path`: a header line, then one line per record, UTF-8 with a byte-order
/// mark and quoted where a field needs it, so a spreadsheet shows the Chinese text and the stories whole.
/// Reads one record at a time and remembers none, whatever the journal's length. False with a one-line
/// `error` when the folder cannot be written. Throws StoreError when the store cannot be read.
bool exportCsv(const KeyValueStore& store, const std::string& path, std::string& error);

/// The user's documents folder: $XDG_DOCUMENTS_DIR, else ~/Documents; "" with `error` when neither can be
/// found. Reads the environment on every call.
std::string documentsFolder(std::string& error);
/// Where the settings page puts a backup made on `day`: the user's documents folder ($XDG_DOCUMENTS_DIR,
/// else ~/Documents), a file named with the date that does not exist yet. "" with `error` when there is
/// no home to find the folder in.
std::string documentsBackupPath(DateTime day, std::string& error);

} // namespace purrnal
