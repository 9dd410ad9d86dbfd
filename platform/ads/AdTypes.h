#pragma once
// The plain values that pass between the game and a mobile advertising service: requests, errors,
// paid values, rewards, banner sizes and positions. They carry what a real service's SDK hands
// over and nothing of this game.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A request for one ad. Real services take targeting here (keywords, content rating); the game
// sends it empty.
struct AdRequest {};

// Why a load, a show or the ad inspector failed.
class AdError {
public:
    explicit AdError(std::string message, int code = 0) : _message(std::move(message)), _code(code) {}
    const std::string& GetMessage() const { return _message; }
    int GetCode() const { return _code; }
    // The error's text form, as a service prints it: code and message.
    std::string ToString() const { return "Code: " + std::to_string(_code) + ", Message: " + _message; }

private:
    std::string _message;
    int _code;
};

// What an impression earned, as a paid event reports it: a currency code and a value in millionths
// of that currency.
struct AdValue {
    std::string CurrencyCode;
    std::int64_t Value = 0;
};

// What a rewarded ad grants once watched.
struct Reward {
    std::string Type;
    double Amount = 0;
};

enum class AdSize {
    Banner,           // 320 x 50
    MediumRectangle,  // 300 x 250
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

std::string_view AdPositionName(AdPosition position);

// The four full-screen formats, for panels and the ad inspector.
enum class FullScreenFormat { AppOpen, Interstitial, Rewarded, RewardedInterstitial };

}  // namespace platform
