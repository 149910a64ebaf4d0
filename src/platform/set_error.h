#pragma once

#include <QString>

// Fills an optional error text: callers that do not want the reason pass null.
inline void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
