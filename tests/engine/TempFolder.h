#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    explicit TempFolder(const std::string& tag = "sc") {
        std::random_device rd;
        for (;;) {
            path_ = std::filesystem::temp_directory_path() /
                    (tag + "-" + std::to_string(rd()) + std::to_string(rd()));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Names in the folder (or in its subfolder `sub`) that hold ".tmp": what an atomic write
    // that did not clean up would leave, whatever its unique ending.
    std::vector<std::string> temporaries(const std::string& sub = "") const {
        std::vector<std::string> out;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(sub.empty() ? path_ : path_ / sub, ec), end;
             !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.find(".tmp") != std::string::npos) out.push_back(name);
        }
        return out;
    }

  private:
    std::filesystem::path path_;
};

// A whole file as bytes ("" when it cannot be read), and a file written with exactly these bytes.
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
