#pragma once
#include <set>
#include <string>
#include <vector>

// Checks a level file as a designer would want it checked before play: it decodes, every key is
// there with the right type, each layer holds exactly width x 8 cells, every tile and scenery
// code has its picture in the atlas, every enemy code creates something, and the clock is
// positive. Each fault reads "file: key "k": what is wrong"; the first fault of each key only.
class LevelCheck {
public:
    // Reads the picture names of an atlas description (the game's art.xml).
    explicit LevelCheck(const std::string& atlasXmlPath);
    bool atlasLoaded() const { return !names_.empty(); }
    const std::string& atlasError() const { return atlasError_; }

    std::vector<std::string> checkFile(const std::string& path) const;
    std::vector<std::string> checkText(const std::string& text, const std::string& label) const;

    bool hasTile(int v) const;
    bool hasScenery(int v) const;
    static constexpr int kMaxEnemyCode = 16;

private:
    std::set<std::string> names_;
    std::string atlasError_;
};
