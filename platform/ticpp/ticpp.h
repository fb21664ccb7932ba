#pragma once
// The XML layer over TinyXML: documents (also one saved as it is built),
// elements, their iterator and the exception every failure throws.
#include "Document.h"
#include "Element.h"
#include "Exception.h"
#include "Iterator.h"
#include "Node.h"
#include "StreamedDocument.h"
