#pragma once
#include <string>

namespace eng {

// Writes a whole file so that a crash or a full disk never leaves a partial one: the content goes
// to path + ".tmp" in the same folder, is flushed and fsynced, renamed over path, and the folder
// is fsynced. On a fault the temporary file is removed, path keeps what it held, and *why (if
// given) says which step failed and the system's reason.
bool writeFileAtomically(const std::string& path, const std::string& content, std::string* why);

// Makes a rename or removal inside the folder durable; false if the folder cannot be synced.
bool syncFolder(const std::string& folder);

}  // namespace eng
