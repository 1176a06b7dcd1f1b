#pragma once
// Paths in the resource, documents, temporary and levels directories, and
// whole-file reads and writes. Names that come from data files are accepted
// only as plain names (letters, digits, _ - . @, never "..") so data cannot
// point elsewhere; a refused name is logged.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;

namespace files {

enum class Dir { Resource, Documents, Temporary, Levels };
enum class Mode { Text, Binary };

// A plain file name: [A-Za-z0-9_@.-]{1,255}, not "." and without "..".
bool isPlainName(std::string_view name);

// The path of name in dir. Resource: only when the file exists. Documents,
// Temporary and Levels: whenever the directory is known (it is made when
// missing). Absent, with a log line, for a name that is not plain.
std::optional<std::string> pathFor(std::string_view name, Dir dir);

// The directories of the current engine; empty when one is unknown (no home
// directory, no --levels-dir).
std::string resourceDir();
std::string documentsDir();
// Private to this user (mode 0700): $XDG_RUNTIME_DIR/spiritportal, else a
// fresh mkdtemp directory that is removed when the process exits.
std::string temporaryDir();
std::string levelsDir();
// Finds or makes the private temporary directory from the environment as it is
// now; temporaryDir() keeps the first answer for the whole process. Empty when
// none can be made.
std::string makePrivateTemporaryDir();

// Whole regular-file reads without newline translation; absent when unreadable.
std::optional<std::string> readAll(const std::string& path, Mode mode = Mode::Binary);
// Writes a fresh temporary file beside path, flushes it to disk and renames it
// over path, so a failed write leaves the old file whole. A file that already
// holds exactly data is left as it is.
bool writeAll(const std::string& path, std::string_view data);
// Deletes the temporary files a writeAll of path that never finished (the
// process was killed) left beside it: regular files named path's name, a dot
// and six letters or digits. Nothing else is touched. Returns how many went.
int removeWriteLeftovers(const std::string& path);
// Whether path is a regular file that opens for reading.
bool exists(const std::string& path);
// Deletes a file (never a directory).
bool remove(const std::string& path);
// Moves from over to, replacing it in one step.
bool rename(const std::string& from, const std::string& to);
// A byte copy, written the same safe way as writeAll.
bool copy(const std::string& from, const std::string& to);

} // namespace files
} // namespace engine
