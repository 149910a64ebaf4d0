// How many skin click handlers are running (nested through modal windows
// and waits). The shell reads it to know a skin handler is under way.
#pragma once

int SkinEventDepth();

// Counts one handler for its lifetime; the count never drops below 0.
class SkinEventScope {
public:
    SkinEventScope();
    ~SkinEventScope();
    SkinEventScope(const SkinEventScope&) = delete;
    SkinEventScope& operator=(const SkinEventScope&) = delete;
};
