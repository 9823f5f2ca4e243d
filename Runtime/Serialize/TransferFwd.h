#pragma once

// The four transfer kinds, in the order of Object's virtual transfer operations.
class StreamWriteTransfer;
class StreamReadTransfer;
class ReferenceRemapTransfer;
class TypeTreeTransfer;

class GenerateIDFunctor;
class TypeTree;
