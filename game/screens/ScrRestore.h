#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/services/GameServicesClient.h"
#include "engine/text/TextField.h"
#include "screens/MyButton.h"
#include "screens/ScrBase.h"

// The "Restore" overlay: brings the progress back from the cloud saved game, for a player who
// has reinstalled the game or moved to a new device. The outcome shows in its description.
class ScrRestore : public ScrBase {
  public:
    // Makes the screen manager build this screen for the name "Restore".
    static void enroll();

    std::shared_ptr<eng::Quad> _back;
    std::shared_ptr<eng::Sprite> _sprite;
    std::shared_ptr<eng::Quad> _board1, _board2;
    std::shared_ptr<eng::TextField> _nameTxt, _descriptionTxt, _progrTxt, _connectTxt;
    std::shared_ptr<MyButton> _btnBack, _btnProgr;
    std::shared_ptr<eng::Image> _circle;
    int _num = 0;

    ~ScrRestore() override;
    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "Restore"; }
    std::string backPress() const override { return "close"; }

    void touch_btns(const std::string& button);  // "close" or "restore"
    void tryResoreProgress();
    void response(const std::string& text);
    bool restoring() const { return !awaiting_.empty(); }

    // The outcome texts in a language (1 English, 2 Russian; any other gives "").
    enum class Outcome { NotSupported, NotSignedIn, NoSavedGame, LoadError, NotLoaded, Restored };
    static std::string outcomeText(Outcome o, int language);

  private:
    void subscribe();
    void await(std::vector<eng::ServiceEvent::Type> types,
               std::function<void(const eng::ServiceEvent&)> fn);
    void stopAwaiting();
    void onOpened(const eng::ServiceEvent& e);
    void answer(Outcome o);
    std::shared_ptr<eng::GameServicesClient> client_;  // held while a restore runs
    std::vector<eng::GameServicesClient::ListenerId> awaiting_;
    std::uint64_t frameListener_ = 0, closeListener_ = 0, progrListener_ = 0;
    bool subscribed_ = false, freed_ = false;
};
