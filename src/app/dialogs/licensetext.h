#pragma once

#include <QString>

// The licence agreement as rich text: a bold heading, then five sections, each
// opened by a bold title and closed by a double line break.
extern const QString LICENSE_TEXT;
