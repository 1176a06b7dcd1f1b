#pragma once
// Paths in the resource, documents and temporary directories, and whole-file
// reads and writes. Names that come from data files are accepted only as plain
// names (letters, digits, _ - . @, never "..") so data cannot point elsewhere.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;

namespace files {

enum class Dir { Resource, Documents, Temporary };
enum class Mode { Text, Binary };

// A plain file name: [A-Za-z0-9_@.-]+ and not "." or containing "..".
bool isPlainName(std::string_view name);

// The path of name in dir. Resource: only when the file exists. Documents and
// Temporary: always (the directory is made when missing). Absent for a name
// that is not plain.
std::optional<std::string> pathFor(std::string_view name, Dir dir);

// The directories of the current engine.
std::string resourceDir();
std::string documentsDir();
std::string temporaryDir();

// Whole-file reads without newline translation; absent when unreadable.
std::optional<std::string> readAll(const std::string& path, Mode mode = Mode::Binary);
// Writes a temporary file beside path, flushes it and renames it over path,
// so a failed write leaves the old file whole.
bool writeAll(const std::string& path, std::string_view data);
// Whether path opens for reading.
bool exists(const std::string& path);
bool remove(const std::string& path);
// A byte copy, written the same safe way as writeAll.
bool copy(const std::string& from, const std::string& to);

} // namespace files
} // namespace engine
