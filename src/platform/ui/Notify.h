#pragma once

namespace purrnal {

/// Whether setting a control's value fires its value-changed callback.
enum class Notify { Yes, No };

} // namespace purrnal
