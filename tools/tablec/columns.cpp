/*
 * Binds each table column to the record field it fills, and hands the lists out as spans over
 * constant arrays. Those arrays live as long as the program, so spans and pointers to single
 * columns stay valid.
 */
#include "columns.h"

namespace tablec {

using Config::LevelDef;
using Config::ShopDef;

namespace {

// Order matters: LevelDefColumns takes the first 13 of these 14 entries, so `deduction` must stay
// last. A new record column goes before it and raises kLevelDefColumns by one.
const Column<LevelDef> kLevelColumns[] = {
    {"id", &LevelDef::id, "level number"},
    {"heng", &LevelDef::heng, "cells per row"},
    {"shu", &LevelDef::shu, "rows"},
    {"ballProbability", &LevelDef::ballProbability, "weight of ball cells"},
    {"catProbability", &LevelDef::catProbability, "weight of cats"},
    {"emptyProbability", &LevelDef::emptyProbability, "weight of empty slots"},
    {"nullProbability", &LevelDef::nullProbability, "weight of holes"},
    {"ball1Probability", &LevelDef::ball1Probability, "weight of ball kind 1"},
    {"ball2Probability", &LevelDef::ball2Probability, "weight of ball kind 2"},
    {"ball3Probability", &LevelDef::ball3Probability, "weight of ball kind 3"},
    {"ballDProbability", &LevelDef::ballDProbability, "weight of the special ball"},
    {"getGold", &LevelDef::getGold, "coins for a win"},
    {"isDouble", &LevelDef::isDouble, "1: the win screen offers the video bonus"},
    // Compiled into LevelFair, not into LevelDef's records.
    {"deduction", &LevelDef::deduction, "fairness rule: 0 as drawn, 1..3 the reasoning needed", true},
};

// The type of the member pointer decides how a cell is read: an int32 field is parsed as a number,
// a string field takes the text.
const Column<ShopDef> kShopColumns[] = {
    {"id", &ShopDef::id, "item id, unique in the table"},
    {"sid", &ShopDef::sid, "number within its kind"},
    {"name", &ShopDef::name, "display name"},
    {"type", &ShopDef::type, "1 cat skin, 2 toy, 3 background"},
    {"price", &ShopDef::price, "price in coins"},
    {"toyNum", &ShopDef::toyNum, "toys: the ball kind they decorate"},
    {"bgpic", &ShopDef::bgpic, "cat skins: skin name; backgrounds: board picture"},
    {"spic", &ShopDef::spic, "toys and backgrounds: tile picture"},
};

}  // namespace

std::span<const Column<LevelDef>> LevelColumns() {
    return kLevelColumns;
}
std::span<const Column<LevelDef>> LevelDefColumns() {
    // Shares the entries of the full list, so the two cannot drift apart.
    return LevelColumns().first(kLevelDefColumns);
}
std::span<const Column<ShopDef>> ShopColumns() {
    return kShopColumns;
}

}  // namespace tablec
