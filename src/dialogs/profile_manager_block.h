// What the profile manager edits: the selected profile and, per profile, its
// name (at most 20 characters) and the program linked to it (at most 520).
#pragma once

#include <QString>

#include <array>

struct ProfileManagerBlock {
    int selected = 0;
    std::array<QString, 5> names;
    std::array<QString, 5> paths;
};
