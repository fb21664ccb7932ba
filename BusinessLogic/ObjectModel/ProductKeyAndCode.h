#pragma once
// Product keys and codes: texts of fields separated by '-', a word naming
// the kind of part and then one field per product property; "*" stands
// for any value wherever keys are matched.

constexpr int PRODUCT_KEY_SIZE = 40;
constexpr int PRODUCT_CODE_SIZE = 128;

// Replaces field index (0 is the text before the first '-') of key, cut to
// size - 1 characters. -1 for a NULL key, else 0, also when the key has no
// such field (logged) or text is NULL (nothing changes).
int SetIthProductCodeField(char* key, int size, int index, const char* text);
// "*" for the unset value -9999, else the number, zero-padded to width.
int SetIthProductCodeFieldInt(char* key, int size, int index, int value, int width);
// "*" for NULLDOUBLE, else the number with decimals, zero-padded to width.
int SetIthProductCodeFieldDouble(char* key, int size, int index, double value, int width, int decimals);

// The builders fill the key (PRODUCT_KEY_SIZE) and then the code
// (PRODUCT_CODE_SIZE) and return 0.
int SetManifoldFloorProductKey(char* key, char* code, int manifoldType, int cabinetType, int valveType,
                               int pipePosition, int circuitCount, int pipeDiameter);
// code may be NULL: then only the key is built.
int SetManifoldTapProductKey(char* key, char* code, int side, int cabinetType, int valveType, int mainPipePosition,
                             double pipeDiameter, int pipesUp, int pipesDown, int kind, int outletSpacing);
int SetCircuitProductKey(char* key, char* code, int manifoldType, int installation, double pipeDiameter,
                         double pipeSpacing, int pipeSeries, int controlEquipment);
int SetThermostatProductKey(char* key, char* code, int thermostatType, int floorSensor);
// accessoryCode NULL gives "ACC-*".
int SetAccessoryProductKey(char* key, char* code, const char* accessoryCode);
