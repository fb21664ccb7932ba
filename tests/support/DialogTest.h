#pragma once
// A part dialog driven as the user interface drives it: the block shown or
// sent back through the exported interface, the lists and rows it showed
// released before each exchange, and everything released at the end.
#include "CalculationData.h"
#include "DialogBlocks.h"
#include "MemoryTracker.h"

#include <string>

// On the test data of Base, an EngineTest.
template <class Block, class Base>
class DialogExchangeTest : public Base {
protected:
    void TearDown() override
    {
        ReleaseDialogBlock(*this->engine, dlg);
        Base::TearDown();
    }

    int Exchange(bool fromDialog, bool toDialog, bool recalc)
    {
        ReleaseListsAndRows(*this->engine, dlg);
        return this->engine->DialogVarUpdate(&dlg, fromDialog, fromDialog, toDialog, recalc);
    }
    int Show(bool recalc = false) { return Exchange(false, true, recalc); }
    // Back with the check, as the dialog's OK does.
    int Send(bool recalc = false) { return Exchange(true, true, recalc); }

    // The tracked blocks that a shown, sent and released dialog leaves
    // behind, counted after one such round has warmed up the part.
    long BlocksLeftByARound()
    {
        auto round = [&] {
            EXPECT_EQ(Show(true), 0);
            EXPECT_EQ(Send(true), 0);
            ReleaseDialogBlock(*this->engine, dlg);
        };
        round();
        const long blocks = MT_LiveBlocks();
        round();
        return MT_LiveBlocks() - blocks;
    }

    Block dlg = {};
};

// On the calculation test data.
template <class Block>
class DialogTest : public DialogExchangeTest<Block, calculation::CalculationTest> {
protected:
    // The manifold's sizes that place its levels: return 210 below supply,
    // supply 520 above the cabinet bottom, a cabinet 710 high.
    std::string TechSource() const override
    {
        return calculation::CalculationTest::TechSource() +
               "clA\tMANIFOLD-F-*-*-*-*-*-*-*-*-*\t1617\t520\t50\t210\t80\t95\t50\n"
               "clA\tMANIFOLD-F-*-*-*-*-*-*-*-*-*\t1620\tCabinet\t700\t110\t710\t0\n";
    }
};
