#pragma once
// The program-wide initialisations that run before the application object
// exists, in the order the rest of the program relies on: units of measure
// and the object-stream registry, the Stehfest weights and the Neuman table,
// the method catalogue with its classes, the settings' defaults and folders,
// and the persistent classes of the model. Safe to call more than once.
void InitialiseUnits();
