#pragma once
#include <optional>
#include <string>

// Keeps the local progress aside before a cloud restore replaces it. The record is written as a
// store of its own beside the save, "<store>-before-restore-<n>.json" with the first free n, in
// the save's own form, so renaming it back brings that progress back. Nothing is ever
// overwritten. The path written, or nullopt (with the reason in the log) if it could not be.
namespace LocalBackup {
std::optional<std::string> keep(const std::string& folder, const std::string& storeName,
                                const std::string& recordText);
// The same for the record of GV, beside the local save of GV.
std::optional<std::string> keepCurrent();
// Removes the temporary files of copies whose writing was cut off (the game was killed in the
// middle): such a copy never became a kept one, and the save still holds that progress. Each
// removal is logged. Copies written whole are never touched.
void dropInterrupted(const std::string& folder, const std::string& storeName);
}  // namespace LocalBackup
