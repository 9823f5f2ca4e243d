#pragma once

#include <cstddef>
#include <set>
#include <string>

// Whole files. Paths are engine paths (relative ones are resolved with MakeAbsolutePath).
size_t QueryFileLength(const std::string& path);
bool ReadTextFile(std::string& out, const std::string& path);
// True only when the file holds at least length bytes and they were read from its start.
bool ReadFileHead(const std::string& path, void* buffer, size_t length);
bool WriteWholeFile(const void* data, size_t length, const std::string& path);

// Folders and files.
bool IsDirectoryCreated(const std::string& path);
bool IsFileCreated(const std::string& path);
// False when a regular file is in the way; true when the folder exists already.
bool CreateDirectory(const std::string& path);
bool CreateDirectoryRecursive(const std::string& path);
// A file, or a folder with everything in it, without following symbolic links.
bool DeleteFileOrDirectory(const std::string& path);
// Adds the full path of every entry except ".", "..", hidden names, "cvs", backups ("~") and ".tmp" files.
bool ListFolderContents(const std::string& path, std::set<std::string>& paths);
// Whether the file, or any file below the folder, holds another process's advisory lock.
bool IsFileInUse(const std::string& path);

// The folders scripts see.
std::string DataFolderPath();
std::string StreamingAssetsFolderPath();
std::string TemporaryCacheFolderPath();
std::string PersistentDataFolderPath();
