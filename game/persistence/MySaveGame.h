#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class KeyValueStore;
}

// The player's progress and settings on the device: the six saved fields of GV as one JSON
// text under "myJson" in the store "MySaveWEN03".
class MySaveGame {
  public:
    static MySaveGame& getInstance();
    // Before the first getInstance(): the folder of the store (empty: the app's pref path).
    static void configure(std::string folder);
    static void releaseInstance();

    const std::string name = "MySaveWEN03";
    std::unique_ptr<eng::KeyValueStore> _store;  // null when opening failed
    nlohmann::json _myData;                      // the record last written or read

    bool bind();
    void init_saves();
    bool local_save(std::size_t minSize = 0);
    void local_load();
    // Whether progress is kept on this device: the store is open and its last write (if any)
    // went through. False tells the player so (the title and the won-mission board).
    bool keepsProgress() const { return _store && !lastSaveFailed_; }

    // The six saved fields of GV as a record.
    static nlohmann::json record();
    // Takes the record into GV, mended as SavedRecord::read mends it (a malformed field keeps
    // its value). The faults found, joined into one text ("" when the record was whole). cut:
    // the lengths SavedRecord::parse found of the arrays it cut.
    static std::string apply(const nlohmann::json& record,
                             const std::map<std::string, std::size_t>* cut = nullptr);

    ~MySaveGame();

  private:
    MySaveGame();
    bool lastSaveFailed_ = false;
    void keepAside(const std::string& why);
};
