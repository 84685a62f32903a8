/*
 * Makes a uniquely named folder on disk for the life of one object and gives tests simple reads
 * and writes inside it. The constructor creates the folder before opening it, the destructor
 * deletes it, and contents combines names with readFile to take a snapshot.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pennywardston::testing {

namespace {

std::filesystem::path madeTemporaryFolder() {
    // mkdtemp replaces the X characters in place, so it needs this writable buffer, which then
    // holds the path returned.
    std::string pattern = (std::filesystem::temp_directory_path() / "pennywardston-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

TempFolder::TempFolder() : path_(madeTemporaryFolder()), handle_(Folder::open(path_)) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Restores owner access that a test may have removed, which would stop the removal.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempFolder::readFile(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> TempFolder::names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

std::map<std::string, std::string> TempFolder::contents() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : names()) files[name] = readFile(name);
    return files;
}

}  // namespace pennywardston::testing
