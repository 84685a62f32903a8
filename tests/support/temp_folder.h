// A temporary working folder for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "os/folder.h"

namespace pennywardston::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder held by its descriptor, as the program holds the folder it works in.
    const Folder& handle() const { return handle_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::string& name) const;
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // Names of everything in the folder, sorted.
    std::vector<std::string> names() const;
    // Every file of the folder by name, with its bytes: what a test compares a folder by.
    std::map<std::string, std::string> contents() const;

private:
    std::filesystem::path path_;
    Folder handle_;
};

}  // namespace pennywardston::testing
