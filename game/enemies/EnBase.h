#pragma once
#include "core/Unit.h"

// The enemy units. Each kind E_1..E_16 sets its statistics and pictures, then calls
// EnBase::init() with the position it has chosen.
class EnBase : public Unit {
public:
    int _cn = 0;  // kill reward
    virtual void init(int posX, int posY);
    void free() override;
    void update() override;
    void destroy() override;  // pays _cn through the top bar
    void find_enemy() override;
    void move() override;
    // The second pass of the kinds that take two attack steps per frame.
    void secondPass();
};

// What a level's enemy code creates at the cell's top-left corner (x, y): the enemy of that
// code, or for code 16 a ground mine at x. False for codes that create nothing.
bool createFromLevelCode(int code, int x, int y);
