#pragma once
// The ramp that turns a running hit count into a head-shot rate (percent): minRate at the first hit and 100
// at hit maxShot, growing as a parabola in between and beyond.
class ParabolEquation {
public:
    ParabolEquation() = default;
    ParabolEquation(float minRate, float maxShot) { CreateEquation(minRate, maxShot); }
    ParabolEquation(float a, float b, float c) : _A(a), _B(b), _C(c) {}

    // _A (x - 1)^2 + minRate. A maxShot of 1 or less (a head-shot chance of 1 or more) has no room for a
    // ramp: the rate is 100 from the first hit.
    void CreateEquation(float minRate, float maxShot);
    float CalculateEquation(float x) const { return _C + (_A * x * x + _B * x); }

    float _A = 0, _B = 0, _C = 0;
    float _MinRate = 0, _MaxShot = 0;
};
