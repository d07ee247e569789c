#pragma once
// Entry points of the shared library terrapkg, for a host that loads it at run time
// (dlopen, then dlsym of these names).
//
// The library carries the modules ZYL_geobasics, ZYL_GeoDB, ZYL_geomap and ZYL_geoatlas
// and finds the host framework and the base and math modules in corepkg and numpkg. It
// stays in memory after dlclose, because the class registry and the screen of corepkg
// keep references to its code (factories, property accessors, cursor pictures).

extern "C" {

/// Runs the start-up of the modules in order: the form-description classes of the
/// database, the map and the atlas, then the atlas's cursors as screen cursors 1000 and
/// 1001. Loads nest: only the first runs the start-up. Returns the number of loads now
/// in effect.
int terrapkg_load(void);

/// Ends one load; the last runs the modules' shut-down in reverse order, in which the
/// atlas gives the screen cursor numbers it took back to the pictures registered there
/// before the first load. Returns the number of loads still in effect (never below 0).
int terrapkg_unload(void);
}
