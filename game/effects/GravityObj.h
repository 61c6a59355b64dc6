#pragma once
#include <memory>
#include <string>

#include "core/IGameObject.h"
#include "engine/display/Image.h"

// A thrown piece of debris on lay_2: glides, falls, bounces, turns, then sinks after 3 s.
class GravityObj : public IGameObject, public std::enable_shared_from_this<GravityObj> {
public:
    // What every frame's update looks at first comes first, together: a big battle has a
    // thousand pieces, most of them lying still, and each costs what of it is fetched.
    bool _isFree = false;
    bool _isjump = true;
    bool _isRotation = false;
    bool _isRight = false;
    int _time = 0;
    double _speedX = 0;
    std::shared_ptr<eng::Image> _sprite;
    double _gravX = 0, _speedY = 0, _gravY = 0, _jumpY = 0;
    int _posY = 0;
    double _r = 0, _numR = 0;
    double _targAng = 0;

    static std::shared_ptr<GravityObj> make(int posX, int posY, const std::string& texture,
                                            bool right, double spX, double grX, double spY,
                                            double grY, double jY, double rot, double ang,
                                            int numR);
    void init(int posX, int posY, const std::string& texture, bool right, double spX, double grX,
              double spY, double grY, double jY, double rot, double ang, int numR);
    void update() override;
    void free() override;
};
