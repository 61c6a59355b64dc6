/*
 * Fills the words for the desktop's own panels: texts() picks them by language number, and
 * current() calls it with the number held in GV::settings.
 */
#include "services/ServicePanels.h"

#include "core/GV.h"

namespace ServicePanels {

eng::LocalServices::PanelTexts texts(int language) {
    eng::LocalServices::PanelTexts t;
    if (language == 2) {
        t.achievements = "Достижения";
        t.leaderboard = "Таблица рекордов";
        t.locked = "Заблокировано";
        t.unlocked = "Получено";
        t.you = "Вы";
        t.noScore = "пока нет очков";
        t.close = "нажми, чтобы закрыть";
        t.leaderboardTitle = "Общий счет";
        t.achievementTitles = {"5 миссий завершено", "10 миссий завершено",
                               "15 миссий завершено", "Все 20 миссий завершены",
                               "Общий счет 4000"};
    } else {
        // The fields not set in this branch keep the values PanelTexts starts them with.
        t.leaderboardTitle = "Total score";
        t.achievementTitles = {"5 missions complete", "10 missions complete",
                               "15 missions complete", "All 20 missions complete",
                               "Total score of 4000"};
    }
    return t;
}

eng::LocalServices::PanelTexts current() {
    // With fewer than three entries the settings hold no language, so 1 is passed, which gives
    // English.
    return texts(GV::settings.size() > 2 ? GV::settings[2] : 1);
}

}  // namespace ServicePanels
