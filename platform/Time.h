#pragma once
// Frame time. Game time advances by the frame's real step times the time scale; real time by the
// real step alone. Headless, every frame's real step is exactly 1/fps.
namespace platform {

class Time {
public:
    double DeltaTime() const { return _deltaTime; }          // game seconds of this frame
    double UnscaledDeltaTime() const { return _realDelta; }  // real seconds of this frame
    double GameTime() const { return _gameTime; }            // game seconds since start
    double RealTime() const { return _realTime; }            // real seconds since start
    long FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    // The display's target frame rate; -1 lets the platform choose.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // `gameHeld`: the game is held under a cover, and game time stands this frame.
    void BeginFrame(double realDelta, bool gameHeld = false) {
        _realDelta = realDelta;
        _deltaTime = gameHeld ? 0 : realDelta * _timeScale;
        _realTime += _realDelta;
        _gameTime += _deltaTime;
        ++_frameCount;
    }

private:
    double _deltaTime = 0;
    double _realDelta = 0;
    double _gameTime = 0;
    double _realTime = 0;
    long _frameCount = 0;
    float _timeScale = 1;
    int _targetFrameRate = -1;
};

}  // namespace platform
