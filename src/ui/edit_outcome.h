// How every entry field ends: Accepted (Enter, and the owner's test passed) or Aborted (Esc; the
// owner leaves its operation storing nothing).
#pragma once

namespace pennywardston {

enum class EditOutcome { Accepted, Aborted };

}  // namespace pennywardston
