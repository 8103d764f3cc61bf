// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's rounded outline as a pixel region, the way CreateRoundRectRgn describes it.

#include <QRegion>

// Pixels (left..right-1, top..bottom-1), less the corners outside an ellipse of ellipseWidth x ellipseHeight
// set into each corner. A pixel is inside when its centre lies inside or on that ellipse.
QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
