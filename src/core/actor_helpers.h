// Small shared operations on actors: geometry, searches around the field player,
// animation rows, state and velocity, angle conversions, barrier rectangles.
#pragma once

constexpr double Pi = 3.1415927410125732;  // the single-precision value, widened
constexpr double TwoPi = 6.2831854820251465;

float Square(float x);
float DistanceSquared(int a, int b);
float AngleBetweenActors(int a, int b);  // radians, the direction from b to a
int ActorsOverlap(int a, int b);         // 1 when the boxes meet, edges included
void AlignActorX(int source, int target, int width);
void AlignActorY(int source, int target, int height, int offset);

int FindOverlappingEffect(int number);  // slot, or -1
int FindTalkSpotAtPlayer();             // talk-spot number, or -1
int FindChestNearPlayer();              // index into BlockCollisionTable, or -1

void SetActorMotion(int slot, int motion);
void SetEffectAnimation(int slot, int imageSet);
void SetActorState(int slot, int state);
void ScaleActorVelocity(int slot, double factor);

constexpr int RandomAngle = -9999;
void SetActorVelocityByAngle(int degrees, int slot, float speed);
int RadiansToDegrees(double radians);         // 0..359
double DegreesToRadiansFlipped(int degrees);  // mirrored left-to-right, in [0, 2 pi)
int NormaliseDegrees(int degrees);            // 0..359

// Appends a solid 64-wide rectangle to the floor's collision table and records its
// index in the actor; returns the index, or -1 when the table is full.
int AddActorBarrierBlock(int slot, int x, int y, int height);
