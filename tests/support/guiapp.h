#pragma once

namespace lectorel::testing {

// Widgets need one application object per process; suites call this before making any.
void ensureApplication();

}  // namespace lectorel::testing
