#pragma once
// The check a screen runs before a mode that needs the internet: with no requirement, or online, the
// screen's action runs at once; offline it asks the player to switch the internet on, with a retry and,
// for a soft requirement, a play-anyway button. A plain value: the popup's buttons act on a copy.
#include <functional>
#include <string>

class InternetHelper {
public:
    static constexpr float kRetryDelay = 1.0f;

    std::function<void()> ByPassRequireAction;
    int require_type = 0;  // 0 or less: none; 1: the player may skip it; 2 or more: required

    void Init(int type, std::function<void()> byPassAction);
    void CheckInternet();
    void AskActiveInternet(int requireType);
    void PlayAnyway();
    void RetryInternet();
    // True when the remote switch `configKey` (default 1) is 0 or the device has a connection.
    static bool CanPlayWithNoInternet(const std::string& configKey);
};
