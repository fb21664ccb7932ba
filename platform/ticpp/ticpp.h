#pragma once
// The XML layer over TinyXML: documents (also one saved as it is built),
// elements, their iterator, the exception every failure throws and the bytes
// a text can carry.
#include "Document.h"
#include "Element.h"
#include "Exception.h"
#include "Iterator.h"
#include "Node.h"
#include "StreamedDocument.h"
#include "XmlText.h"
