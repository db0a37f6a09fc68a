// An object whose class carries no type information, as the inner objects of
// the web view (built without it) that every application-wide event filter
// sees. Its source is compiled without RTTI.
#pragma once

class QObject;

QObject* newObjectWithoutTypeInfo(QObject* parent);
