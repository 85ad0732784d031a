// Replaced by the engine library.
