// A scratch working folder for one test or one run of the program, removed with all it holds at
// the end. It is made in the test work folder where the tests have one, in /tmp otherwise, and
// holds, as asked, ressources/ with a link to each file of the real resources (some may be left
// out) and an empty neu/. Tests that write files or run the program work in one, so that nothing
// they leave reaches a shared folder.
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

// The real resources, as the build lays them out.
inline std::string real_resources() { return std::string(VARENTIS_WORK_DIR) + "/ressources"; }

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
inline std::vector<std::string> resource_names() { return folder_entries(real_resources()); }

// The whole content of a file, as bytes or as a string; empty when it can't be read.
template <class Bytes = std::vector<uint8_t>>
Bytes read_file(const std::string& path) {
    Bytes bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    for (int c = fgetc(file); c != EOF; c = fgetc(file)) bytes.push_back(static_cast<char>(c));
    fclose(file);
    return bytes;
}

template <class Bytes>
bool write_file(const std::string& path, const Bytes& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}

// What a scratch folder holds when it is made.
struct ScratchLayout {
    bool resources = true;               // ressources/, its files linked
    std::vector<std::string> left_out;   // resource files it lacks
    bool neu = true;                     // an empty neu/
};

class ScratchFolder {
public:
    explicit ScratchFolder(const ScratchLayout& layout = {}) {
#ifdef VARENTIS_TESTWORK_DIR
        std::string name = std::string(VARENTIS_TESTWORK_DIR) + "/scratch-XXXXXX";
#else
        std::string name = "/tmp/varentis-scratch-XXXXXX";
#endif
        path = mkdtemp(name.data()) ? name : "";
        EXPECT_FALSE(path.empty()) << "no scratch folder";
        if (path.empty()) return;
        if (layout.neu) {
            EXPECT_EQ(mkdir(at("neu").c_str(), 0755), 0);
        }
        if (!layout.resources) return;
        EXPECT_EQ(mkdir(at("ressources").c_str(), 0755), 0);
        for (const std::string& f : resource_names()) {
            if (std::find(layout.left_out.begin(), layout.left_out.end(), f) != layout.left_out.end()) {
                continue;
            }
            const std::string target = real_resources() + "/" + f;
            EXPECT_EQ(symlink(target.c_str(), at("ressources/" + f).c_str()), 0) << f;
        }
    }

    ~ScratchFolder() {
        if (path.empty()) return;
        nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string at(const std::string& name) const { return path + "/" + name; }

    std::string path;  // absolute, without a trailing '/'

private:
    static int remove_entry(const char* entry, const struct stat*, int, FTW*) {
        return remove(entry);
    }
};

#endif
