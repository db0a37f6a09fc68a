// The shop's 32 named styles, kept as one table of names and normal-state
// properties (in their stored order); every style class of the shop is a
// NamedStyle made from its row.
#pragma once

#include "web/Style.h"

#include <QString>

#include <memory>
#include <vector>

namespace shop {

// A new instance of the named style (one per control of a design); null
// for an unknown name.
std::unique_ptr<web::NamedStyle> makeStyle(const QString& name);

// The single shared instance of a style that code switches to at run time
// (styProductType, styProductTypeHighlit, styProductKind,
// styProductKindHighlight, styTextgray, styTextgrayRight, styButton,
// styButtonCancel); made on first use, kept for the process. Null for any
// other name.
web::NamedStyle* sharedStyle(const QString& name);

// The application's style list: 33 entries, 0 the default style
// "_DefaultStyle" (no properties), 1 to 32 one instance of each style in
// the list order. Built once; later calls return the same list.
const std::vector<std::unique_ptr<web::NamedStyle>>& styleList();

// The style sheet of every style of the list but the default one.
QString styleSheet(web::BrowserPlatform platform);

}  // namespace shop
