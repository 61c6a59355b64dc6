// The restore overlay's button: its cloud picture and, on it, its caption.
#include <gtest/gtest.h>

#include "screens/MyButton.h"
#include "screens/ScrRestore.h"
#include "tests/game/screens/MenuScreenRig.h"

namespace {

TEST(RestoreButton, TheCaptionStandsOnTheButtonRightOfItsCloudInBothLanguages) {
    for (int w : kWidths) {
        for (int lang : {1, 2}) {
            SCOPED_TRACE("width " + std::to_string(w) + " language " + std::to_string(lang));
            MenuScreenRig rig(w);
            GV::settings[2] = lang;
            auto* s = rig.overlay<ScrRestore>("Restore");
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->_progrTxt->text(), lang == 2 ? "Восстановить\nпрогресс" : "Restore\nprogress");
            // The caption is the button's own label, so a press moves both together.
            EXPECT_EQ(s->_progrTxt, s->_btnProgr->_txt);
            const eng::Rect button = s->_btnProgr->getBounds(nullptr);
            const eng::Rect caption = s->_progrTxt->getBounds(nullptr);
            EXPECT_GE(caption.x, button.x + 60);  // clear of the cloud on the left
            EXPECT_LE(caption.x + caption.width, button.x + button.width);
            EXPECT_GE(caption.y, button.y - 0.5);
            EXPECT_LE(caption.y + caption.height, button.y + button.height + 0.5);
            const eng::Rect glyphs = s->_progrTxt->textBounds();
            EXPECT_LE(glyphs.width, s->_progrTxt->boxWidth());
            EXPECT_LE(glyphs.height, s->_progrTxt->boxHeight());
            // Below the instruction, inside the board.
            const eng::Rect text = s->_descriptionTxt->getBounds(nullptr);
            EXPECT_GE(button.y, text.y + s->_descriptionTxt->textBounds().height);
            const eng::Rect board = s->_board1->getBounds(nullptr);
            EXPECT_LE(button.y + button.height, board.y + board.height - 20);
        }
    }
}

}  // namespace
