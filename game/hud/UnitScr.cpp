/*
 * Shows a modal card that introduces one unit or support option, with its picture, name, text and
 * an OK button. init() lays the parts out from the card's centre, records the card as the current
 * one, puts a dark cover and the card on the game, and slides the card in from above. OK calls
 * free(), which takes both off again. shown() finds the open card for other code, while cardName()
 * and cardText() can be used with no card at all.
 */
#include "hud/UnitScr.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/assets/AssetManager.h"
#include "screens/MyButton.h"

namespace {

// The row is the card number, the column the result of langIndex(). kTexts uses the same order, so
// a row added or moved here must be changed there too, along with the 0 to 9 checks.
const char* const kNames[10][2] = {
    {"Assault", "Штурмовик"},           {"Sniper", "Снайпер"},
    {"Grenadier", "Гранатометчик"},     {"Smoke Grenade", "Дымовая граната"},
    {"Armored Vehicle", "Бронемашина"}, {"Adrenaline Rush", "Адреналин"},
    {"Artillery", "Артиллерия"},        {"Anti-Air Missile", "Зенитчик"},
    {"Attack Helicopter", "Вертолет"},  {"Heavy Tank", "Танк"},
};
const char* const kTexts[10][2] = {
    {
        "  Base multi-purpose units are equipped with machine guns.\n \n"
        "  The squad can deal with any units on the battlefield, although they are not always the "
        "most efficient at doing it.",
        "  Базовый многофункциональный юнит, вооруженный автоматом.\n \n"
        "  Атакует все виды врагов, но не всегда эффективно.",
    },
    {
        "  Armed with a scoped sniper rifle.\n \n"
        "  The sniper is stealthier than other infantry units. He can't kill any unit other than "
        "infantry.",
        "  Вооружен снайперской винтовкой.\n \n"
        "  Самый скрытный боец. Он атакует только пехотные отряды.",
    },
    {
        "  This units is only effective against massive enemy squads and light vehicles on the "
        "ground and can be used effectively against fortified defenses.",
        "  Он эффективен против многочисленных отрядов, легкобронированной техники и защитных "
        "сооружений. Атакует только наземных юнитов.",
    },
    {
        " It is support options. \n \n"
        " The smoke from the grenade hides your all units for 10 seconds.",
        " Вспомогательное оружие. \n \n"
        " Дым скрывает ваш отряд на 10 секунд.",
    },
    {
        "  The vehicle is armed heavy machine gun that is meant for engaging infantry, "
        "helicopters, fortified defenses and other lightly armored vehicles. ",
        "  Вооружена тяжелым пулеметом. Предназначена для уничтожения пехоты, вертолетов, защитных "
        "сооружений и других легкобронированных транспортов.",
    },
    {
        "  Adrenaline invasion accelerates fire rate of all units for 10 seconds. ",
        " Инъекция адреналина ускоряет перезарядку оружия у всего отряда на 10 секунд. ",
    },
    {
        "  Artillery support is very effective at dealing damage to the enemy. ",
        "  Артиллерия эффективно уничтожает все вражеские войска. ",
    },
    {
        "  Anti-Air Missiles are the most powerful anti-air assets.",
        " Противовоздушные ракеты эффективно поражают только летающие вражеские юниты.",
    },
    {
        "  Heavy attack helicopters are best used to destroy tanks and other vehicles with their "
        "powerful rockets and missiles.",
        "  Вертолеты используются для уничтожения бронированного вооружения противника.",
    },
    {
        "  Heavy Tanks are the main ground combat unit. They are highly resistant to damage from "
        "most units, with the exception of anti-tank missiles and mines. ",
        "  Это самая сильная боевая единица. Он имеет тяжелую броню и боится только "
        "противотанковых ракет и мин ",
    },
};

// A weak pointer, so remembering the card doesn't keep it alive. The function-local static is
// built at first use.
std::weak_ptr<UnitScr>& current() {
    static std::weak_ptr<UnitScr> card;
    return card;
}

// Only 2 picks the second column; every other value falls back to the first, so an unexpected
// setting can't index outside the tables.
int langIndex(int language) {
    return language == 2 ? 1 : 0;
}

}  // namespace

std::string UnitScr::cardName(int num, int language) {
    if (num < 0 || num > 9) return "";
    return kNames[num][langIndex(language)];
}

std::string UnitScr::cardText(int num, int language) {
    if (num < 0 || num > 9) return "";
    return kTexts[num][langIndex(language)];
}

std::shared_ptr<UnitScr> UnitScr::shown() {
    auto card = current().lock();
    // A freed card can still be held by someone, so a successful lock isn't enough and the flag is
    // checked as well.
    return card && !card->_isFree ? card : nullptr;
}

std::shared_ptr<UnitScr> UnitScr::make(int num) {
    auto u = std::make_shared<UnitScr>();
    u->init(num);
    return u;
}

// Needs an object already owned by a shared pointer, as make() provides, because
// shared_from_this() is used below.
void UnitScr::init(int num) {
    _num = num;
    auto tex = [](const std::string& name) {
        return GV::assets ? GV::assets->getTexture(name) : nullptr;
    };
    // Takes every tap, so nothing under the card can be pressed while it is shown.
    _back0 = std::make_shared<eng::Quad>(GV::scr_X + 10, GV::scr_Y + 10, 0x000000);
    _back0->x = -5;
    _back0->y = -5;
    _back0->alpha = 0.7;

    _sprite = std::make_shared<eng::Sprite>();
    _sprite->x = GV::cent_X;
    _sprite->y = -GV::cent_Y;

    // The picture sits inside the card with the two ornaments in the top corners beside it,
    // so neither covers the other; the name, the description and OK follow below it.
    const double W = kCardW, H = kCardH, top = -H / 2, in = 4;
    _back1 = std::make_shared<eng::Quad>(W, H, 0x2e3524);
    _back1->x = -W / 2;
    _back1->y = top;
    _sprite->addChild(_back1);
    auto bevel = std::make_shared<eng::Quad>(W - 2 * in, H - 2 * in, 0x3b4430);
    bevel->x = -W / 2 + in;
    bevel->y = top + in;
    bevel->touchable = false;
    _sprite->addChild(bevel);

    _line1 = std::make_shared<eng::Image>(tex("H_line0000"));
    _line1->pivotX = _line1->pivotY = 0;
    _line1->x = -W / 2 + in;  // the left ornament is the right one mirrored
    _line1->y = top + in;
    _line1->scaleX = -1;
    // Mirroring about a pivot of 0 draws the picture to the left of x. Moving x right by the
    // width, say 50, makes it cover 0 to 50 px from the inner edge instead of hanging out of the
    // card.
    if (_line1->texture()) _line1->x += _line1->texture()->width;
    _sprite->addChild(_line1);
    _line2 = std::make_shared<eng::Image>(tex("H_line0000"));
    _line2->pivotX = _line2->pivotY = 0;
    _line2->x = W / 2 - in - (_line2->texture() ? _line2->texture()->width : 0);
    _line2->y = top + in;
    _sprite->addChild(_line2);

    std::vector<eng::TexturePtr> pics;
    if (GV::assets) pics = GV::assets->getTextures("H_pic");
    // A number beyond the pictures gets the last one, and no pictures at all gives null. The sign
    // is tested before the cast, since a negative number would become a huge unsigned index.
    eng::TexturePtr pic = (num >= 0 && static_cast<std::size_t>(num) < pics.size())
                              ? pics[static_cast<std::size_t>(num)]
                              : (pics.empty() ? nullptr : pics.back());
    _pic = std::make_shared<eng::Image>(pic);
    _pic->pivotX = pic ? pic->width / 2 : 0;
    _pic->pivotY = 0;
    _pic->x = 0;
    _pic->y = top + kPicTop;
    _sprite->addChild(_pic);
    // Name and text hang from this value, so they follow the picture's height: at 120 the name
    // starts 124 px below the picture's top, and without a picture 150 is assumed.
    const double picBottom = top + kPicTop + (pic ? pic->height : 150);

    const int lang = GV::settings.size() > 2 ? GV::settings[2] : 1;
    _nameTxt = std::make_shared<eng::TextField>(W - 40, 32, cardName(num, lang), "FONT", 24, 0xf2c230);
    _nameTxt->x = -(W - 40) / 2;
    _nameTxt->y = picBottom + 4;
    _sprite->addChild(_nameTxt);
    _descrTxt = std::make_shared<eng::TextField>(kTextW, kTextH, cardText(num, lang), "FONT", 14,
                                                 0xffffff);
    _descrTxt->x = -kTextW / 2;
    _descrTxt->y = picBottom + 38;
    _sprite->addChild(_descrTxt);

    // The literals are split because a hex escape takes in all hex digits after it; joined, the
    // zeros would become part of the last escape.
    _btn_ok = std::make_shared<MyButton>(
        "btn_her_\xD0\xBE\xD0\xBA"
        "0000",
        "btn_her_\xD0\xBE\xD0\xBA"
        "0000");
    _btn_ok->init(0, H / 2 - in - 33, 18, 0xffffff, "OK");
    // The card holds the button and the button holds the listener below, so a shared pointer in it
    // would close a cycle that lasts until free() removes the listener.
    std::weak_ptr<UnitScr> weak = shared_from_this();
    current() = weak;
    _btn_ok->addEventListener(eng::Event::TRIGGERED, [weak](eng::Event&) {
        auto self = weak.lock();
        if (!self || self->_isFree) return;
        if (GV::sound) GV::sound->playSFX("click");
        self->free();
    });
    _sprite->addChild(_btn_ok);

    if (GV::game) {
        GV::game->objs.add(shared_from_this());
        // Added before the card so that it lies under it.
        GV::game->addChild(_back0);
        GV::game->addChild(_sprite);
    }
    if (GV::tweens)
        GV::tweens->tween(_sprite, 0.4).delay(0.2).animate(eng::Prop::Y, GV::cent_Y - 20);
}

void UnitScr::free() {
    if (_isFree) return;
    _isFree = true;
    // Leaving objs below may drop the last outside reference, so this one keeps the members valid
    // until the method returns.
    auto keep = shared_from_this();
    // The card can be closed while still sliding in, so its tween is removed before the sprite.
    if (GV::tweens && _sprite) GV::tweens->removeTweens(_sprite.get());
    if (_btn_ok) {
        _btn_ok->removeEventListeners(eng::Event::TRIGGERED);
        _btn_ok->free();
    }
    if (_sprite) _sprite->removeFromParent(true);
    if (_back0) _back0->removeFromParent(true);
    if (GV::game) GV::game->objs.remove(this);
}
