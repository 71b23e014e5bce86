#pragma once
// Registers the selection content: the outfit and car tables, the dressed-character template and
// the two selection panels.

namespace content::selection {

void RegisterSelectionContent();

}  // namespace content::selection
