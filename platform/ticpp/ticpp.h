#pragma once
// The XML layer over TinyXML: documents, elements, their iterator and the
// exception every failure throws.
#include "Document.h"
#include "Element.h"
#include "Exception.h"
#include "Iterator.h"
#include "Node.h"
