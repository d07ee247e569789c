#pragma once
// Registration of the framework's classes for form descriptions.

namespace zyl {

/// Registers the controls, forms, dialogs and their font with their published
/// properties (once; later calls do nothing). The application calls it at start-up.
void RegisterUIClasses();

}  // namespace zyl
