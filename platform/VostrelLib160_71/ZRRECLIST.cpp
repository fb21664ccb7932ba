/*
 * Destroys the record-name list, handing each name back to the Tech API first.
 */
#include "ZRRECLIST.h"

#include "TechAPI.h"

ZRRECLIST::~ZRRECLIST()
{
    for (int i = 0; i < count; ++i)
        Tech_ReleaseRec(*index[i]);
    ClearStorage();
}
