#pragma once

#include <string_view>

namespace purrnal {

class Node;

/// Reports a physics setting that cannot be built (too few polygon points, a joint without a body …) on
/// standard error, naming the node; the component keeps its data and builds nothing until it changes.
void physicsWarning(const Node& node, std::string_view problem);

} // namespace purrnal
