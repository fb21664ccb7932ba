#pragma once
// Record-name list filled by Tech_GetAllRecs. Destruction releases every name
// with Tech_ReleaseRec, then the storage.
#include "Pvector.h"

class ZRRECLIST : public Pvector<char*, 32> {
public:
    ZRRECLIST() = default;
    virtual ~ZRRECLIST();
};
