/*
 * Fits a parabola with its lowest point at hit 1: minRate 20 and maxShot 5 give _A 5, _B -10, _C
 * 25, so hit 5 yields 100.
 */
#include "run_ui/ParabolEquation.h"

void ParabolEquation::CreateEquation(float minRate, float maxShot) {
    _MinRate = minRate;
    _MaxShot = maxShot;
    if (!(maxShot > 1)) {
        _A = 0;
        _B = 0;
        _C = 100;
        return;
    }
    const float span = maxShot - 1;
    _A = (100 - minRate) / (span * span);
    _B = -2 * _A;
    _C = _A + minRate;
}
