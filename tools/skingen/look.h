// The four looks of an element that the state images hold.
#pragma once

enum class Look { Normal, Over, Down, Disable };

inline constexpr Look kAllLooks[] = {Look::Normal, Look::Over, Look::Down, Look::Disable};
