// The common state of every control made on demand: hidden until placed,
// without a border, drawn through a back buffer.
#pragma once

class QWidget;

void PreparePooledWidget(QWidget* widget);
