// The keyboard's settings block in words: decoding for "show", and the
// KEY=VALUE edits of "set".
#pragma once

#include "devices/keyboard_block.h"

#include <QJsonObject>
#include <QString>

QString EffectNameOf(int code);
QString ColorNameOf(int index);

QJsonObject DescribeBlock(const SettingsBlock& block);

// Applies one KEY=VALUE to the block or to the repeat values; false with
// *error naming the problem. Keys: effect, color, brightness, speed,
// breath-speed, breathing, light, key-mode, game-mode, block-alt-tab,
// block-alt-f4, block-shift-tab, swap-wasd, repeat-delay, repeat-rate.
bool ApplySetting(const QString& assignment, SettingsBlock* block, int* repeatDelay, int* repeatRate,
                  QString* error);

// The help text listing the keys and their values.
QString SettingKeysHelp();
