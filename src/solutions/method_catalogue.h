#pragma once
// The method catalogue: one prototype of every analytical solution in two
// program-wide lists, PumpingMethods for pumping tests and SlugMethods for
// slug tests. Analyses refer to a method by its list and its index there and
// store that index in the project file, so the order of both lists is part
// of the file format and never changes.
//
// The catalogue is built once at start-up (InitSolutionUnits, before any
// second thread exists) and its lists are never changed afterwards: nothing
// is added, removed or replaced. A language switch renames the prototypes in
// place on the main thread.
#include "model/object_stream.h"
#include "solutions/method.h"

// Indices of the pumping catalogue.
namespace PumpingMethodIndex {
inline constexpr int Theis = 0, Hantush = 1, JacobCorrection = 2, Neuman = 3, Papadopulos = 4,
                     DoublePorosity = 5, Boulton = 6, MoenchDoublePorosity = 7, HantushStorage = 8,
                     AgarwalSkin = 9, ClontsRamey = 10, NeumanWitherspoon = 11, Hemker = 12;
inline constexpr int Count = 13;
} // namespace PumpingMethodIndex

// Indices of the slug catalogue.
namespace SlugMethodIndex {
inline constexpr int CooperSlug = 0, Hvorslev = 1, BouwerRice = 2, HighK = 3, Dagan = 4;
inline constexpr int Count = 5;
} // namespace SlugMethodIndex

// Builds both lists with the parameters of every method, names in the
// language active now. Only the first call builds; later calls do nothing.
void CreateMethodCatalogue();
// True once the catalogue exists.
bool MethodCatalogueCreated();

// The two lists. Raise EListError when the catalogue has not been built.
const TMRVObjectlist &PumpingMethods();
const TMRVObjectlist &SlugMethods();

// Entry index of a list; EListError for an index outside the list (or no
// catalogue).
TMethod *PumpingMethod(int index);
TMethod *SlugMethod(int index);

// Reloads, after a language switch, the translated method names, parameter
// names and descriptions of the dimensionless parameters of every prototype.
// Fixed names stay. Parameter copies held by analyses are not touched.
void TranslateMethodCatalogue();
