// A scratch working folder for one test, removed with all it holds at the end: ressources/ with
// a link to each file of the real resources (some may be left out), and an empty neu/ (which may
// be left out too). Tests that write networks or run the program work in one, so that nothing
// they leave reaches the shared test folder.
#ifndef VARENTIS_TESTS_SCRATCH_FOLDER_H
#define VARENTIS_TESTS_SCRATCH_FOLDER_H

#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Names in a folder, "." and ".." left out, sorted; empty when it can't be read.
inline std::vector<std::string> folder_entries(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (!dir) return names;
    while (dirent* d = readdir(dir)) {
        if (strcmp(d->d_name, ".") != 0 && strcmp(d->d_name, "..") != 0) names.push_back(d->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The files of the real resources folder, by name.
inline std::vector<std::string> resource_names() {
    return folder_entries(std::string(VARENTIS_TESTWORK_DIR) + "/ressources");
}

inline std::vector<uint8_t> read_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    for (int c = fgetc(file); c != EOF; c = fgetc(file)) bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
    return bytes;
}

inline bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}

class ScratchFolder {
public:
    explicit ScratchFolder(const std::vector<std::string>& left_out = {}, bool with_neu = true) {
        char name[] = "/tmp/varentis_scratch_XXXXXX";
        path = mkdtemp(name) ? name : "";
        EXPECT_FALSE(path.empty()) << "no scratch folder";
        mkdir((path + "/ressources").c_str(), 0755);
        if (with_neu) mkdir((path + "/neu").c_str(), 0755);
        for (const std::string& f : resource_names()) {
            if (std::find(left_out.begin(), left_out.end(), f) != left_out.end()) continue;
            const std::string target = std::string(VARENTIS_TESTWORK_DIR) + "/ressources/" + f;
            EXPECT_EQ(symlink(target.c_str(), (path + "/ressources/" + f).c_str()), 0) << f;
        }
    }

    ~ScratchFolder() {
        if (path.empty()) return;
        nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string at(const std::string& name) const { return path + "/" + name; }

    std::string path;  // absolute

private:
    static int remove_entry(const char* entry, const struct stat*, int, FTW*) {
        return remove(entry);
    }
};

#endif
