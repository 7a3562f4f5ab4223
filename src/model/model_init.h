#pragma once
// Start-up of the model: registers the persistent classes of the model units
// with the object stream. Safe to call more than once.
void InitModelUnits();
