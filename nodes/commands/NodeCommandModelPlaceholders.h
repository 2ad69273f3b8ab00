#pragma once
// Model commands of methods that take no parameters here: each holds only its
// name and node type, so it is copied and saved with its base part alone.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelANN : public NodeCommandModelX
{
    Q_OBJECT
public:
    explicit NodeCommandModelANN(NodeBase* parent = nullptr);
    ~NodeCommandModelANN() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandModelKMedians : public NodeCommandModelX
{
    Q_OBJECT
public:
    explicit NodeCommandModelKMedians(NodeBase* parent = nullptr);
    ~NodeCommandModelKMedians() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandModelLDA : public NodeCommandModelX
{
    Q_OBJECT
public:
    explicit NodeCommandModelLDA(NodeBase* parent = nullptr);
    ~NodeCommandModelLDA() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandModelLPLS : public NodeCommandModelXY
{
    Q_OBJECT
public:
    explicit NodeCommandModelLPLS(NodeBase* parent = nullptr);
    ~NodeCommandModelLPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandModelMCR : public NodeCommandModelXY
{
    Q_OBJECT
public:
    explicit NodeCommandModelMCR(NodeBase* parent = nullptr);
    ~NodeCommandModelMCR() override;
};

} // namespace Interfaces
} // namespace VLT
