#pragma once
#include <string>
#include <vector>

namespace eng {

// Writes a whole file so that a crash or a full disk never leaves a partial one: the content goes
// to a temporary file in the same folder, created exclusively under a unique name
// (temporaryPrefix(path) and six letters or digits, never following a link), is flushed and
// fsynced, renamed over path, and the folder is fsynced. A path that is a symbolic link is
// written through: its target gets the content the same way, in the target's folder, and the link
// stays. An existing file keeps its permissions. On a fault the temporary file is removed, path
// keeps what it held, and *why (if given) says which step failed and the system's reason.
bool writeFileAtomically(const std::string& path, const std::string& content, std::string* why);

// Makes a rename or removal inside the folder durable; false if the folder cannot be synced.
bool syncFolder(const std::string& folder);

// "<path>.tmp-": what the writer's temporary names for path start with.
std::string temporaryPrefix(const std::string& path);
// Whether a name in a folder is one of the writer's temporaries of the file fileName there
// ("<fileName>.tmp-" and six letters or digits, or the "<fileName>.tmp" earlier versions left).
bool isTemporaryName(const std::string& name, const std::string& fileName);

// The file a path names once its links are followed (the path itself when it is not a link, or
// names nothing yet). "" with *why for a link that cannot be read or a loop of links.
std::string linkTarget(const std::string& path, std::string* why);

// At a start: removes what writes of path that were cut off left, the regular files at its
// temporary names in its folder (and in its target's folder when path is a link). A link or a
// folder at such a name is left alone, and nothing is followed. The removed paths are returned.
std::vector<std::string> removeStaleTemporaries(const std::string& path);

}  // namespace eng
