#pragma once
// The vertical-pipe rules of "电气", "弱电", "通风空调" and "其它" join the factory; a second call
// changes nothing.
void RegisterVerticalPipesClasses();
